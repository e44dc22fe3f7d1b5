#pragma once
// zelvora.ini in the program folder: the current user and the three input histories.

#include <QString>
#include <QStringList>

extern QString CurrentUserName; // at most 60 characters

struct InputHistories {
    QStringList heights;
    QStringList weights;
    QStringList calories;
};

InputHistories ReadSettings();
void WriteCurrentUser(const QString& text);
void WriteInputHistory(const QStringList& heights, const QStringList& weights, const QStringList& calories);
void SetCurrentUserName(const QString& text); // cuts to 60 characters
