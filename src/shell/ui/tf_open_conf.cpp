/*
 * Fills the Open Project list each time the program shows the dialog, and keeps Name_Conf in step
 * with the selection. OK is enabled only while a row is selected. A double-click or OK accepts the
 * dialog, and the caller then reads Name_Conf.
 */
#include "shell/ui/tf_open_conf.h"

#include "shell/project_list.h"
#include "shell/ui/ok_cancel_bar.h"
#include "shell/ui/mnemonics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaro {

TFOpenConf::TFOpenConf(const Workspace& workspace, QWidget* parent) : QDialog(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("FOpenConf"));
    setWindowTitle(QStringLiteral("Open Project"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFOpenConf::selectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    m_unreachable = new QLabel(this);
    m_unreachable->setObjectName(QStringLiteral("L_Unreachable"));
    m_unreachable->setWordWrap(true);
    m_unreachable->hide();

    const OkCancelBar buttons = makeOkCancelBar(this);
    m_ok = buttons.ok;
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_unreachable);
    layout->addLayout(buttons.layout);

    setFixedSize(377, 351);
    assignMnemonics(*this);
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    fillList();
    m_list->setFocus();
}

void TFOpenConf::fillList()
{
    const QStringList names = projectFolderNames(m_workspace.projectsFolder());
    // Cleared first, so that a name from an earlier showing does not survive when there are no
    // folders.
    m_nameConf.clear();
    m_list->clear();
    m_list->addItems(names);

    const QString current = m_workspace.isProjectOpen() ? m_workspace.projectName() : QString();
    const qsizetype found = indexOfProject(names, current);
    // indexOfProject gives a negative value, e.g. -1, when no project is open or the open one is
    // not listed, and row 0 is then selected.
    const int row = found >= 0 ? int(found) : 0;
    // In an empty list row 0 does not exist, so nothing is selected.
    if (row < m_list->count())
        m_list->setCurrentRow(row);
    // Without any project folder there is nothing to open.
    selectionChanged();

    const QStringList unreachable = unreachableProjectFolderNames(m_workspace.projectsFolder());
    m_unreachable->setText(QStringLiteral("Not listed, because the name is not valid UTF-8 (rename the folder to open it): ")
                           + unreachable.join(QStringLiteral(", ")));
    // The label stays hidden while every folder can be listed.
    m_unreachable->setVisible(!unreachable.isEmpty());
}

void TFOpenConf::selectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        m_nameConf = selected.constFirst()->text();
    m_ok->setEnabled(!selected.isEmpty());
}

} // namespace tessaro
