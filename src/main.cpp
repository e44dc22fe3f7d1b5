#include "food/TAddFoodTitle.h"
#include "shell/MessageBoxBackend.h"
#include "shell/TMainForm.h"
#include "shell/Timing.h"
#include "shell/ZelvoraApplication.h"
#include "store/ProgramFolder.h"

int main(int argc, char** argv)
{
    Timing::start();
    ZelvoraApplication app(argc, argv);
    MessageBoxBackend messages;
    Messages::setBackend(&messages);
    // A folder that cannot be made shows up as the first save's file error.
    ProgramFolder::prepareDataFolder();
    Timing::mark("application ready");

    TMainForm mainForm;
    TAddFoodTitle addFoodTitle(&mainForm);
    addFoodTitle.hide();

    mainForm.show();
    const int result = app.exec();
    Messages::setBackend(nullptr);
    return result;
}
