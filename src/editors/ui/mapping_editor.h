#pragma once

#include "editors/mapping_editor_description.h"
#include "editors/ui/table_editor.h"
#include "project/pargen_document.h"

#include <array>

class QTabWidget;

namespace tessaro {

class SwapDialogs;

// The SDO and PDO mapping editors: two pages with one grid each, the shared
// table editor machinery, the area sizes read from ParGen.xml on every
// showing, the check that stops at the first failing value and "Create SWAP".
// What differs between the editors is their description.
class MappingEditor : public TableEditor {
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

    void Btn_OKClick() override;
    void Btn_SWAPClick();

protected:
    void showEvent(QShowEvent* event) override;
    MappingGrid& activeGrid() const override;
    void showGrid(MappingGrid& grid) override;

private:
    void FormShow();

    const MappingEditorDescription& m_description;
    SwapDialogs& m_swapDialogs;
    QString m_parGenPath;
    AreaSizes m_areaSizes;

    QTabWidget* m_pages = nullptr;
    std::array<MappingGrid*, 2> m_grids{};
};

} // namespace tessaro
