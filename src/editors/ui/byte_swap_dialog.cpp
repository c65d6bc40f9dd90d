/*
 * Builds the Byte Swap dialog from a SwapLayout: the code line on top, one grid column per
 * position with its name, its role and a checkable CHANGE button, and OK and Cancel below. The
 * code lives in m_value; a position button sets or clears its bit through SpeedButton1Click, and
 * refresh_label redraws code, roles, colours and button states from m_value alone, so the buttons
 * always mirror it. On each showing applyOpeningRule runs before the drawing, so setValue must
 * come before show. Subclasses narrow the dialog through applyOpeningRule and positionActs.
 */
#include "editors/ui/byte_swap_dialog.h"

#include "shell/ui/mnemonics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Only the height is fixed here; the width comes from the caller.
constexpr int kClientHeight = 218;

} // namespace

// m_layout is kept as a reference, so the layout must outlive the dialog; the layouts of
// swap_code.cpp are function statics.
ByteSwapDialog::ByteSwapDialog(const SwapLayout& layout, const QString& formName, int clientWidth, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_clientWidth(clientWidth)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Byte Swap"));

    auto* valueLine = new QHBoxLayout;
    auto* valueCaption = new QLabel(QStringLiteral("SWAP VALUE : "), this);
    valueCaption->setObjectName(QStringLiteral("L_SwapValueCaption"));
    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("L_SwapValue"));
    valueLine->addStretch();
    valueLine->addWidget(valueCaption);
    valueLine->addWidget(m_valueLabel);
    valueLine->addStretch();

    auto* positions = new QGridLayout;
    for (int p = 0; p < layout.positionCount(); ++p) {
        const QString& name = layout.positionNames[p];
        auto* nameLabel = new QLabel(name, this);
        nameLabel->setObjectName(QStringLiteral("L_") + name);
        nameLabel->setAlignment(Qt::AlignCenter);
        nameLabel->setFrameShape(QFrame::Box);
        auto* roleLabel = new QLabel(swapRoleText(SwapRole::NoSwap), this);
        roleLabel->setObjectName(QStringLiteral("L_Role_") + name);
        roleLabel->setAlignment(Qt::AlignCenter);
        roleLabel->setFrameShape(QFrame::Box);
        auto* button = new QPushButton(QStringLiteral("CHANGE"), this);
        button->setObjectName(QStringLiteral("Btn_") + name);
        button->setCheckable(true);
        // Only OK is the default button, so Enter accepts the dialog instead of toggling a
        // position.
        button->setAutoDefault(false);
        // clicked carries the button's new checked state, which decides whether the position's bit
        // is set or cleared.
        connect(button, &QPushButton::clicked, this, [this, p](bool pressed) { SpeedButton1Click(p, pressed); });
        positions->addWidget(nameLabel, 0, p);
        positions->addWidget(roleLabel, 1, p);
        positions->addWidget(button, 2, p);
        m_roleLabels << roleLabel;
        m_buttons << button;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(valueLine);
    main->addLayout(positions);
    main->addStretch();
    main->addLayout(buttons);

    setFixedSize(m_clientWidth, kClientHeight);
    assignMnemonics(*this);
}

void ByteSwapDialog::showEvent(QShowEvent* event)
{
    setFixedSize(m_clientWidth, kClientHeight);
    // The opening rule runs before the redraw so that whatever it changes is already shown when
    // the dialog appears.
    applyOpeningRule();
    refresh_label();
    QDialog::showEvent(event);
}

bool ByteSwapDialog::positionActs(int) const
{
    return true;
}

void ByteSwapDialog::SpeedButton1Click(int position, bool pressed)
{
    // Four-position layout, m_value 0x08: pressing BYTE3 gives 0x0C, releasing it 0x08 again. A
    // position without a bit, or one positionActs refuses, leaves the code alone, and the redraw
    // resets its button.
    const quint8 bit = m_layout.bits[position];
    if (bit != 0 && positionActs(position))
        m_value = pressed ? quint8(m_value | bit) : quint8(m_value & ~bit);
    refresh_label();
}

void ByteSwapDialog::refresh_label()
{
    m_valueLabel->setText(swapCodeText(m_value));
    const QList<SwapRole> roles = swapRoles(m_layout, m_value);
    for (int p = 0; p < m_layout.positionCount(); ++p) {
        QLabel* label = m_roleLabels[p];
        label->setText(swapRoleText(roles[p]));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, isGroupedRole(roles[p]) ? QColor(Qt::red) : QColor(Qt::black));
        label->setPalette(palette);
        // The last position has no bit: its button always springs back.
        m_buttons[p]->setChecked((m_value & m_layout.bits[p]) != 0);
    }
}

} // namespace tessaro
