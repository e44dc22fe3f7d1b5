#pragma once
// The XDG autostart entry that starts Zelvora hidden in the tray when the person logs in:
// $XDG_CONFIG_HOME/autostart/zelvora.desktop ($HOME/.config when XDG_CONFIG_HOME is unset or not
// an absolute path). Off until the person turns it on; off again removes the file.

#include <QByteArray>
#include <QString>

namespace Autostart {

QString entryPath();
bool isOn();
// The entry's text for a program at `program`: it runs `program --tray`.
QByteArray entry(const QString& program);
// Writes the entry (through a temporary file, its folder made when missing) or removes it.
// Throws FileError.
void setOn(bool on, const QString& program);

} // namespace Autostart
