#pragma once

#include "shell/desktop_services.h"

#include <QDialog>

class QLabel;
class QToolButton;

namespace tessaro {

// "About...": the program, its function, software code, version and document
// code, and the maker's logo and web address, both of which open the maker's web page.
class TFAbout final : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(WebOpener& web, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void openMakerPage();

    WebOpener& m_web;
    QLabel* m_function;
    QLabel* m_softwareCode;
    QLabel* m_version;
    QLabel* m_documentCode;
};

} // namespace tessaro
