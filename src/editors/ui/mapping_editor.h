#pragma once

#include "editors/mapping_editor_description.h"
#include "project/pargen_document.h"
#include "shell/desktop_services.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;
class MappingGrid;
class SwapDialogs;

// The machinery shared by the mapping editors: two pages with one grid each,
// the buttons "OK", "Cancel", "Delete Row" and "Create SWAP", loading on every
// showing, the check-then-save sequence and row deletion. What differs between
// the editors is their description.
class MappingEditor : public QDialog {
    Q_OBJECT
public:
    MappingEditor(const MappingEditorDescription& description, DesktopServices services, SwapDialogs& swapDialogs,
                  QWidget* parent = nullptr);

    const MappingEditorDescription& description() const { return m_description; }

    // The documents of the current project: the editor's own, read on every
    // showing and written on OK, and ParGen.xml for the area sizes.
    void setDocuments(const QString& documentPath, const QString& parGenPath);

    MappingGrid& grid(int page) const { return *m_grids[page]; }

    // Checks both tables; on the first failure shows its message, shows the
    // failing cell and returns false.
    bool controllo_dati();

    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_SWAPClick();
    // Removes the data row from the grid, moving the rows below it up.
    void Delete_Row(int Num_Row, MappingGrid& grid);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QList<MappingTable> tables() const;
    MappingGrid& visibleGrid() const;
    // Keeps the unreadable document beside the new one as NAME.bak before it is replaced.
    Failure keepUnreadableDocument() const;

    const MappingEditorDescription& m_description;
    DesktopServices m_services;
    SwapDialogs& m_swapDialogs;
    QString m_documentPath;
    QString m_parGenPath;
    AreaSizes m_areaSizes;
    // The document exists but could not be read; OK asks before replacing it.
    bool m_documentUnreadable = false;

    QTabWidget* m_pages = nullptr;
    std::array<MappingGrid*, 2> m_grids{};
};
