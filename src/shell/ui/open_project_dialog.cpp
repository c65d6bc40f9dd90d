/*
 * Lets the user choose a project folder from a single-selection list. The list is rebuilt from the
 * projects folder whenever code shows the dialog, with the current project selected in advance.
 * The chosen name is kept in m_nameConf for the caller after accept. OK is enabled only while a
 * row is selected, and a double click accepts at once.
 */
#include "shell/ui/open_project_dialog.h"

#include "shell/project_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFOpenConf::TFOpenConf(const Workspace& workspace, QWidget* parent) : QDialog(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("FOpenConf"));
    setWindowTitle(QStringLiteral("Open Project"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFOpenConf::selectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    setFixedSize(377, 351);
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the system restoring the window, does not refill the list, so
    // the user's selection survives it.
    if (event->spontaneous())
        return;
    fillList();
    m_list->setFocus();
}

void TFOpenConf::fillList()
{
    const QStringList names = projectFolderNames(m_workspace.projectsFolder());
    // Cleared first so that a choice from an earlier opening is not returned when nothing gets
    // selected this time.
    m_nameConf.clear();
    m_list->clear();
    m_list->addItems(names);

    const QString current = m_workspace.isProjectOpen() ? m_workspace.projectName() : QString();
    // For example, with names Alpha and line1 and current project Line1, the case-insensitive
    // match gives row 1; with no project open there is no match, so row 0 is used.
    const qsizetype found = indexOfProject(names, current);
    const int row = found >= 0 ? int(found) : 0;
    // An empty list has a count of 0, so nothing is selected and OK ends up disabled.
    if (row < m_list->count())
        m_list->setCurrentRow(row);
    // Without any project folder there is nothing to open.
    selectionChanged();
}

void TFOpenConf::selectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // When the selection becomes empty, the last chosen name stays, but OK is disabled.
    if (!selected.isEmpty())
        m_nameConf = selected.constFirst()->text();
    m_ok->setEnabled(!selected.isEmpty());
}
