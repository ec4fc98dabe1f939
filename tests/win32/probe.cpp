// The probe's entry: picks the command from the tables and runs it.
#include "probe.h"

#include <array>
#include <vector>

namespace {

using Table = std::span<const probe::Command> (*)();

constexpr std::array kTables{
    Table{probe::WindowCommands},
    Table{probe::InfoBoxCommands},
    Table{probe::AccessibilityCommands},
};

int Usage()
{
    for (const Table table : kTables)
        for (const probe::Command& command : table())
            probe::Print({L"usage", command.name, command.usage});
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    const std::wstring_view name = argv[1];
    const std::vector<std::wstring> args(argv + 2, argv + argc);
    for (const Table table : kTables)
        for (const probe::Command& command : table())
            if (command.name == name)
                return command.run(args);
    return Usage();
}
