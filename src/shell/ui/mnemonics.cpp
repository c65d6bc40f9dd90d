#include "shell/ui/mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QHash>
#include <QSet>

#include <optional>

namespace tessaro {

namespace {

// The position in `caption` of the mnemonic to use, or nothing when the caption has no letter or digit.
std::optional<qsizetype> choosePosition(const QString& caption, QSet<QChar>& used)
{
    QList<qsizetype> initials;
    QList<qsizetype> others;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption[i].isLetterOrNumber())
            continue;
        const bool initial = i == 0 || !caption[i - 1].isLetterOrNumber();
        (initial ? initials : others) << i;
    }
    for (const QList<qsizetype>& positions : {initials, others}) {
        for (qsizetype i : positions) {
            const QChar key = caption[i].toLower();
            if (!used.contains(key)) {
                used.insert(key);
                return i;
            }
        }
    }
    if (initials.isEmpty())
        return std::nullopt;
    return initials.first();
}

QString withMnemonic(const QString& caption, QSet<QChar>& used)
{
    const auto position = choosePosition(caption, used);
    if (!position)
        return caption;
    QString text = caption;
    text.insert(*position, QLatin1Char('&'));
    return text;
}

} // namespace

void assignMnemonics(QWidget& window)
{
    QSet<QChar> used;
    const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
    // Buttons that share a caption (a row of toggles) cannot be told apart by a letter.
    QHash<QString, int> captions;
    for (const QAbstractButton* button : buttons)
        ++captions[button->text()];
    for (bool pushButtons : {true, false}) {
        for (QAbstractButton* button : buttons) {
            if (bool(qobject_cast<QPushButton*>(button)) != pushButtons || button->text().isEmpty()
                || button->text().contains(QLatin1Char('&')) || captions.value(button->text()) > 1)
                continue;
            button->setText(withMnemonic(button->text(), used));
        }
    }
    // A label shows its mnemonic only when it names an input, its buddy.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() && !label->text().isEmpty() && !label->text().contains(QLatin1Char('&')))
            label->setText(withMnemonic(label->text(), used));
    }
}

} // namespace tessaro
