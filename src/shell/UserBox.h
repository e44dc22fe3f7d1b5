#pragma once
// The user boxes of the frames: the profiles in the list, the current user preset, and the
// change event raised by the user alone (typing or picking), never by the program's own presets.

#include <functional>

class QComboBox;
class QObject;

namespace UserBox {

// Fills the list from users.dat and sets the text to CurrentUserName, or to empty when that names
// no profile. Neither raises the box's change.
void reload(QComboBox* box);

// Calls handler on every change of the box's text that the user makes, typed or picked.
void onUserChange(QComboBox* box, QObject* context, std::function<void()> handler);

} // namespace UserBox
