#pragma once

#include "project/pargen_document.h"
#include "shell/desktop_services.h"
#include "shell/ui/editor_dialog.h"
#include "shell/workspace.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tessaro {

// "SET COMMUNICATION": the communication settings of the open project. Every
// showing reloads ParGen.xml; OK writes it whole once Controllo_Dati passes,
// Cancel and the close box write nothing.
class TFpargen : public EditorDialog {
    Q_OBJECT
public:
    TFpargen(const Workspace& workspace, DesktopServices services, QWidget* parent = nullptr);

    // Runs the checks on what the dialog shows; shows the first failing message.
    bool Controllo_Dati();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Btn_OKClick();
    // With the objects map on, the image builder places the start-up values
    // itself, so their two edit boxes are disabled.
    void applyEnablingRule();

    // The control that edits the element; every checked element has one.
    QWidget* controlOf(ParGenField field);
    ParGenValues values() const;
    void setValues(const ParGenValues& values);

    // An edit box for the element; addEdit also puts it in the grid, after its label when it has one.
    QLineEdit* newEdit(ParGenField field, const char* name);
    QLineEdit* addEdit(QGridLayout* grid, int row, int column, ParGenField field, const char* name,
                       const QString& label);
    QCheckBox* addFlag(ParGenField field, const char* name, const QString& caption);

    const Workspace& m_workspace;
    DesktopServices m_services;

    QList<QPair<ParGenField, QLineEdit*>> m_edits;
    QList<QPair<ParGenField, QCheckBox*>> m_flags;
    QComboBox* m_canBaud = nullptr;
    QComboBox* m_profiBaud = nullptr;
    QSpinBox* m_networkStartDelay = nullptr;
    QRadioButton* m_tpdoOnChange = nullptr;
    QRadioButton* m_tpdoOnSync = nullptr;
    QCheckBox* m_objectsMap = nullptr;
    QCheckBox* m_changeIdBySdo = nullptr;
    QGroupBox* m_changeIdGroup = nullptr;
    QLineEdit* m_writeStartUp = nullptr;
    QLineEdit* m_readStatusStartUp = nullptr;
    // ParGen.xml exists but could not be read; OK asks before replacing it.
    bool m_documentUnreadable = false;
};

} // namespace tessaro
