#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tessaro {

// The right-aligned "OK" (Btn_OK, the default button, so Enter confirms) and
// "Cancel" (Btn_Cancel, closes the dialog with the cancel result) of a dialog.
// The caller connects OK to what confirming means for its dialog.
struct OkCancelBar {
    QHBoxLayout* layout;
    QPushButton* ok;
};

inline OkCancelBar makeOkCancelBar(QDialog* dialog)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* layout = new QHBoxLayout;
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    return {layout, ok};
}

} // namespace tessaro
