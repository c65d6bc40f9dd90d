#pragma once

#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tessaro {

// One mapping editor of a temporary project, with recording services and swap
// dialogs whose modal run a test can replace.
struct EditorHarness {
    explicit EditorHarness(const QString& editorName)
    {
        if (editorName == QLatin1String("server")) {
            editor = std::make_unique<TFSetSDOServerAccess>(recording.services(), swaps);
            documentPath = dir.filePath(QStringLiteral("sdo.xml"));
        } else if (editorName == QLatin1String("client")) {
            editor = std::make_unique<TFSetSDOClientAccess>(recording.services(), swaps);
            documentPath = dir.filePath(QStringLiteral("sdo_client.xml"));
        } else {
            editor = std::make_unique<TFSetPDOAccess>(recording.services(), swaps);
            documentPath = dir.filePath(QStringLiteral("pdo.xml"));
        }
        parGenPath = dir.filePath(QStringLiteral("ParGen.xml"));
        editor->setDocuments(documentPath, parGenPath);
        // Never block on a swap dialog: record it and cancel it, unless a test drives it.
        swaps.setModalRunner([this](QDialog& dialog) {
            swapDialogsRun << dialog.objectName();
            return int(QDialog::Rejected);
        });
    }

    ~EditorHarness() { editor->hide(); }

    // ParGen.xml with the two area sizes as texts.
    void writeAreaSizes(const QString& in, const QString& out)
    {
        writeBytes(parGenPath, QStringLiteral("<Par_Gen><Profi_NB_IN>%1</Profi_NB_IN><Profi_NB_OUT>%2</Profi_NB_OUT></Par_Gen>")
                                   .arg(in, out)
                                   .toUtf8());
    }

    // Shows the editor as the main window does: it loads on every showing.
    void show()
    {
        editor->hide();
        editor->setResult(0);
        editor->show();
    }

    MappingGrid& grid(int page) { return editor->grid(page); }

    void fillRow(int page, int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            grid(page).tableModel().setCellText(row, c, cells[c]);
    }

    QStringList rowCells(int page, int row) { return grid(page).tableModel().table().value(row - 1); }

    QPushButton* button(const char* name) { return editor->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void showPage(int page) { editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page); }
    int visiblePage() { return editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(); }

    bool accepted() const { return editor->result() == QDialog::Accepted && !editor->isVisible(); }

    QTemporaryDir dir;
    RecordingServices recording;
    SwapDialogs swaps;
    std::unique_ptr<MappingEditor> editor;
    QString documentPath;
    QString parGenPath;
    QStringList swapDialogsRun;
};

} // namespace tessaro
