/*
 * Joins the two stored names; the blank stays even when one is empty.
 */
#include "Records.h"

QString displayName(const TUserRecord& user)
{
    return readString(user.FirstName) + QLatin1Char(' ') + readString(user.LastName);
}
