#pragma once

#include "project/mapping_documents.h"
#include "shell/desktop_services.h"

#include "shell/ui/editor_dialog.h"

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QPushButton;

namespace tessaro {

class MappingGrid;

// What every table editor (SDO server, SDO client, PDO, node guarding) shares:
// its document, read into the grids on every showing and rewritten whole on OK
// once the editor's own checks pass; the report of a document that could not be
// read or held more rows than the grids; the question before an unreadable
// document is replaced, and the copy NAME.bak kept of it; the report of a
// failed save; the button bar with "OK", "Cancel", "Delete Row" and "Insert
// Row", row deletion after a question and row insertion; the end of the grids'
// edit history when the dialog closes. An editor adds its grids, its checks and
// any further buttons.
class TableEditor : public EditorDialog {
    Q_OBJECT
public:
    // The editor's document, read on every showing and written on OK.
    const QString& documentPath() const { return m_documentPath; }

    // The next showing opens on the grid of the list (page) with the data row
    // selected, instead of row 1 of the first grid.
    void startAt(int list, int row);

    // Runs the editor's check; once it passes, saves the tables and closes with OK.
    virtual void Btn_OKClick() = 0;
    // Asks, then deletes the current row of the grid shown, moving the rows below it up.
    void Btn_DelRowClick();
    // Inserts an empty row at the current row of the grid, moving the rows below
    // it down; refuses with a message when the last row holds text.
    void Btn_InsRowClick();

protected:
    TableEditor(const MappingDocumentLayout& document, DesktopServices services, QWidget* parent);

    void setDocumentPath(const QString& path) { m_documentPath = path; }

    // The grids, one per list of the document, in document order.
    void setGrids(const QList<MappingGrid*>& grids);
    const QList<MappingGrid*>& grids() const { return m_grids; }

    // The bar along the bottom; its buttons stay in the order they were added.
    QWidget* buttonBar() const { return m_buttonBar; }
    // Appends a button to the bar. No button is a default button: Enter in a
    // grid must never save the tables.
    QPushButton* addButton(const char* name, const QString& caption);

    // Reads the document into the grids and reports a load error or rows left out.
    void loadDocument();
    // Makes the cell current and gives its grid the keyboard focus, so that the
    // user corrects a failing value by typing.
    static void putOnCell(MappingGrid& grid, int row, int column);
    // Every grid's rows, with the cell being typed into taken in.
    QList<MappingTable> tables() const;
    // What OK does once the editor's check has passed: refuses a cell that XML
    // cannot store, asks before rows below the end are dropped and before an
    // unreadable document is replaced, writes the document and closes with OK.
    // Any refusal or failure leaves the dialog open with the user's edits.
    void saveAndClose();
    // The grid that the row buttons work on.
    virtual MappingGrid& activeGrid() const = 0;
    // Brings the grid's page to the front where the editor has pages.
    virtual void showGrid(MappingGrid& grid) = 0;

    // Every showing by the program opens in the middle of the screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    DesktopServices m_services;

private:
    // Refuses to save a cell holding a character XML cannot store, showing
    // the cell; true when there is none.
    bool refuseUnstorableCell();
    // Asks before rows that lie below the end of a table are dropped; false when the user says No.
    bool confirmRowsBelowEnd();

    const MappingDocumentLayout& m_document;
    QString m_documentPath;
    // The document exists but could not be read; OK asks before replacing it.
    bool m_documentUnreadable = false;
    QList<MappingGrid*> m_grids;
    int m_startList = 0;
    int m_startRow = 1;
    QWidget* m_buttonBar = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

} // namespace tessaro
