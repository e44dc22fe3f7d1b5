/*
 * Declares two shared global lists and the functions that load, search, change and save them.
 */
#pragma once
// The user profiles and day records of the running program, and their operations.

#include "Records.h"

#include <QString>

class StringListSink;
class ReportListSink;

extern TUsers Users;
extern TDayData DayData;

void SaveUsers(const QString& fileName);
void SaveDayRecords(const QString& fileName);
void LoadUsers(const QString& fileName, StringListSink& list);
void LoadDayRecords(const QString& fileName);
void ListUserRecords(const QString& displayName, ReportListSink& view);
void AddUser(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate);
void AddDayRecord(const QString& userName, double height, double weight, double iWeight, double fat,
                  double density, double reserved, double calories, double recordDate);
void DeleteUser(const QString& displayName);
// Gives the index of the first match in Users, or -1; the index holds only until LoadUsers() or
// DeleteUser() changes the list.
int FindUser(const QString& displayName);
