#pragma once

#include "shell/workspace.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Open Project": lists the project folders below PROJECTS, anew at every
// showing, with the open project selected. After OK, Name_Conf() is the chosen
// name; the dialog itself changes nothing in the workspace.
class TFOpenConf : public QDialog {
    Q_OBJECT
public:
    explicit TFOpenConf(const Workspace& workspace, QWidget* parent = nullptr);

    const QString& Name_Conf() const { return m_nameConf; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void selectionChanged();

    const Workspace& m_workspace;
    QString m_nameConf;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};
