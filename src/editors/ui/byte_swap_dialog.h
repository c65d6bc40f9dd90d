#pragma once

#include "editors/swap_code.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace tessaro {

// A "Byte Swap" dialog: one toggle button per byte position, the role of each
// position (START, SWAP, END, NO SWAP) and the code in hexadecimal. The caller
// sets the code before showing it and reads it back after OK; Cancel leaves
// the caller's cell alone.
class ByteSwapDialog : public QDialog {
    Q_OBJECT
public:
    quint8 value() const { return m_value; }
    void setValue(quint8 value) { m_value = value; }

    const SwapLayout& swapLayout() const { return m_layout; }

protected:
    ByteSwapDialog(const SwapLayout& layout, const QString& formName, int clientWidth, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Runs when the dialog opens, before the roles are drawn.
    virtual void applyOpeningRule() {}
    // Whether the button of the position may change the code.
    virtual bool positionActs(int position) const;

    QPushButton* positionButton(int position) const { return m_buttons[position]; }

    // The one handler of every position button.
    void SpeedButton1Click(int position, bool pressed);
    // Redraws the roles, the buttons and the value from the code.
    void refresh_label();

    quint8 m_value = 0;

private:
    const SwapLayout& m_layout;
    int m_clientWidth;
    QList<QPushButton*> m_buttons;
    QList<QLabel*> m_roleLabels;
    QLabel* m_valueLabel = nullptr;
};

} // namespace tessaro
