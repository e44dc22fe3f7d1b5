#include "UserBox.h"

#include "AnsiTextValidator.h"
#include "store/CurrentUser.h"
#include "store/UserStore.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace UserBox {

void setUp(QComboBox* box)
{
    // Without a completer there is no inline completion, and QComboBox then matches the text
    // against its list only with letter case, so leaving the box or Return keeps what was typed
    // ("Ann Lee" stays itself beside "Ann Leeson", "ann lee" is not respelled). A popup
    // completer would bring back the case-blind match on leaving.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setValidator(new AnsiTextValidator(box, AnsiTextValidator::Controls::Refused));
}

void fill(QComboBox* box, const UserStore& users, const CurrentUser& currentUser)
{
    // Filling and presetting are the program's doing, not the user's: they write no setting and
    // list nothing.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(users.displayNames());
    const QString name = currentUser.name();
    box->setEditText(users.find(name) == -1 ? QString() : name);
}

void onUserChange(QComboBox* box, QObject* context, std::function<void()> handler)
{
    // The program's own changes of the text run with the box's signals blocked.
    QObject::connect(box, &QComboBox::editTextChanged, context, [handler = std::move(handler)] { handler(); });
}

} // namespace UserBox
