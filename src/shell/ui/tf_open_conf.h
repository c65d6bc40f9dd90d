#pragma once

#include "shell/workspace.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaro {

// "Open Project": lists the project folders below PROJECTS, anew at every
// showing, with the open project selected; folders whose names are not valid
// UTF-8 are named below the list, since they cannot be opened. After OK, Name_Conf() is the chosen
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
    // Names the folders that cannot be opened by their name, when there are any.
    QLabel* m_unreachable = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace tessaro
