#pragma once

#include "editors/ui/table_editor.h"

namespace tessaro {

// Node guarding: the CANopen nodes the gateway guards, with guard time, life
// time factor and a label (NodeGuard.xml). One grid of 32 rows; the check
// reports every failing value, not only the first.
class TFSetNodeGuard final : public TableEditor {
    Q_OBJECT
public:
    explicit TFSetNodeGuard(DesktopServices services, QWidget* parent = nullptr);

    // NodeGuard.xml of the current project, read on every showing and written on OK.
    void setDocument(const QString& path) { setDocumentPath(path); }

    MappingGrid& grid() const { return *m_grid; }

    // Checks every row, shows one message per failing value, places the current
    // cell on the first of them and returns true when there was none.
    bool controlla_Dati();

    void Btn_OKClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    MappingGrid& activeGrid() const override { return *m_grid; }
    void showGrid(MappingGrid&) override {}

private:
    void FormShow();

    MappingGrid* m_grid = nullptr;
};

} // namespace tessaro
