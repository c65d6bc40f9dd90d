#pragma once

class QWidget;

namespace tessaro {

// Gives the buttons, check boxes, radio buttons and the labels that name an
// input of a window Alt mnemonics, so that every one of them is reached from
// the keyboard. The captions keep their text; only one letter is underlined.
// Buttons are served first (OK and Cancel get their initials), then the
// other controls in creation order; each takes the first free letter or digit,
// preferring the initials of its words. When none is free it shares its
// initial, and Alt and that letter then cycle through the controls that share it.
void assignMnemonics(QWidget& window);

} // namespace tessaro
