#pragma once

#include "devices/project_devices.h"
#include "editors/mapping_editor_description.h"
#include "editors/ui/object_picker_dialog.h"
#include "editors/ui/table_editor.h"
#include "project/pargen_document.h"

#include <array>
#include <optional>

class QLabel;
class QTabWidget;

namespace tessaro {

class SwapDialogs;

// The SDO and PDO mapping editors: two pages with one grid each, the shared
// table editor machinery, the area sizes read from ParGen.xml on every
// showing, the check that stops at the first failing value and "Create SWAP".
// What differs between the editors is their description.
//
// The SDO client and PDO editors also know the project's CANopen devices
// (read on every showing): a picker fills a row from a device's dictionary or
// default PDOs, and cells that disagree with the dictionaries are marked as
// the user types. The marks only warn; they never stop OK.
class MappingEditor : public TableEditor {
    Q_OBJECT
public:
    MappingEditor(const MappingEditorDescription& description, DesktopServices services, SwapDialogs& swapDialogs,
                  QWidget* parent = nullptr);

    const MappingEditorDescription& description() const { return m_description; }

    // The documents of the current project: the editor's own, read on every
    // showing and written on OK, and ParGen.xml for the area sizes.
    void setDocuments(const QString& documentPath, const QString& parGenPath);

    // The project folder, whose devices the next showing reads.
    void setProjectFolder(const QString& folder) { m_projectFolder = folder; }

    MappingGrid& grid(int page) const { return *m_grids[page]; }

    // Replaces the modal run of the picker (exec), so that tests can drive it
    // without a blocking event loop.
    void setPickerRunner(ObjectPickerDialog::ModalRunner runner) { m_runPicker = std::move(runner); }

    // Checks both tables; on the first failure shows its message, shows the
    // failing cell and returns false.
    bool controllo_dati();

    void Btn_OKClick() override;
    void Btn_SWAPClick();
    // Opens the picker for the current row of the grid shown ("Pick Object…",
    // "Pick PDO…", Ctrl+Space); nothing in the SDO server editor.
    void Btn_PickClick();

protected:
    void showEvent(QShowEvent* event) override;
    MappingGrid& activeGrid() const override;
    void showGrid(MappingGrid& grid) override;

private:
    // What the editor offers from the devices' dictionaries.
    enum class DevicePicks { None, Objects, Pdos };

    void FormShow();
    // The picker's button, keys and double-click, and the cell marks, in the
    // editors whose rows name objects of the devices.
    void addDevicePicks();
    // Reads the project's devices and shows what could not be read.
    void loadDevices();
    void pickForRow(int page, int row);
    // The picker's choice for the row, as cells; nothing when cancelled or
    // when there is nothing to pick (the user has been told why).
    std::optional<QList<CellText>> pickObject(int page, const MappingRow& row);
    std::optional<QList<CellText>> pickPdo(int page, const MappingRow& row);
    // Marks the cells the dictionaries warn about on both pages, and clears the others.
    void markDictionaryWarnings();

    const MappingEditorDescription& m_description;
    SwapDialogs& m_swapDialogs;
    QString m_parGenPath;
    AreaSizes m_areaSizes;

    QTabWidget* m_pages = nullptr;
    std::array<MappingGrid*, 2> m_grids{};

    DevicePicks m_picks = DevicePicks::None;
    QString m_projectFolder;
    // Nothing before a showing, or when devices.xml could not be read.
    std::optional<ProjectDevices> m_devices;
    DeviceDictionaries m_dictionaries;
    QLabel* m_devicesNote = nullptr;
    ObjectPickerDialog::ModalRunner m_runPicker;
};

} // namespace tessaro
