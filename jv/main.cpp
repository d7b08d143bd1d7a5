// JV, the accounting program.
#include "start.h"

#include "shell/start.h"

int main(int argc, char **argv)
{
    return shell::iGlowna(argc, argv, QStringLiteral("JV"), jv::iUruchomProgram);
}
