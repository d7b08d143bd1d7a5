// XQ, the materials program.
#include "start.h"
#include "tmainform.h"

#include <ui/failures.h>

#include <QApplication>

int main(int argc, char **argv)
{
    xq::vPrzedAplikacja();
    // Its event loop shows and logs a failure no window handled.
    ui::Application app(argc, argv);
    xq::vUstawAplikacje();
    // A termination signal ends the program as a logout and a close would.
    xq::TMainForm::vKoniecNaSygnal();
    try {
        return xq::iUruchomProgram();
    } catch (const std::exception &e) {
        ui::reportUnexpectedFailure(&e);
    } catch (...) {
        ui::reportUnexpectedFailure(nullptr);
    }
    return 0;
}
