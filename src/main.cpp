#include "food/TAddFoodTitle.h"
#include "shell/MessageBoxBackend.h"
#include "shell/TMainForm.h"
#include "shell/Timing.h"
#include "shell/ZelvoraApplication.h"

int main(int argc, char** argv)
{
    Timing::start();
    ZelvoraApplication app(argc, argv);
    MessageBoxBackend messages;
    Messages::setBackend(&messages);
    Timing::mark("application ready");

    TMainForm mainForm;
    TAddFoodTitle addFoodTitle(&mainForm);
    addFoodTitle.hide();

    mainForm.show();
    const int result = app.exec();
    Messages::setBackend(nullptr);
    return result;
}
