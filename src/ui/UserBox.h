#pragma once
// The user boxes of the frames: the profiles in the list, the current user preset, and the
// change event raised by the user alone (typing or picking), never by the program's own presets.

#include <functional>

class CurrentUser;
class QComboBox;
class QObject;
class UserStore;

namespace UserBox {

// Makes an editable box a user box: its text is exactly what was typed or picked. Nothing is
// completed inline from the list and leaving the box or pressing Return never swaps the text for
// a listed spelling, since the text is what is looked up and stored, letter case included.
// Control characters and characters the files cannot hold are refused, typed or pasted.
void setUp(QComboBox* box);

// Lists the profiles' display names and sets the text to the current user, or to empty when that
// names no profile. Neither raises the box's change.
void fill(QComboBox* box, const UserStore& users, const CurrentUser& currentUser);

// Calls handler on every change of the box's text that the user makes, typed or picked.
void onUserChange(QComboBox* box, QObject* context, std::function<void()> handler);

} // namespace UserBox
