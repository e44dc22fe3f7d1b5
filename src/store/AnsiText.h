#pragma once
// The one place where Qt's Unicode strings meet the single-byte texts of the data and settings
// files. Those texts are Windows-1252; a character it cannot hold is stored as "?".

#include <QByteArray>
#include <QString>

namespace AnsiText {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Whether every character of the text can be stored as itself.
bool isEncodable(const QString& text);
bool isEncodable(QChar c);

// Names and titles are compared by turning a-z into A-Z only; every other character must be
// equal unchanged.
bool equalAZ(const QString& a, const QString& b);
bool equalAZ(const char* a, qsizetype aLength, const char* b, qsizetype bLength);
QString upperAZ(const QString& text);

} // namespace AnsiText
