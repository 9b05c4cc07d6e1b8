// The resource table of the program's own module: every dialog, control name list, icon,
// accelerator table and string, found by type and id.
#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "res/resources.h"

#include <vector>

namespace {

std::vector<PMRESOURCE> BuildTable() {
    std::vector<PMRESOURCE> table = {
        {RT_DIALOG, IDD_MAIN, &dlgMain},       {RT_DIALOG, IDD_DATE, &dlgDate},
        {RT_DIALOG, IDD_ABOUT, &dlgAbout},     {RT_DIALOG, IDD_PRINT, &dlgPrint},
        {RT_ACCELTABLE, IDA_MAIN, &accelMain}, {RT_POINTER, IDI_MAIN, &iconMain},
        {RT_POINTER, IDI_ABOUT, &iconMain},    {RT_CTLNAMES, IDD_MAIN, aMainNames},
        {RT_CTLNAMES, IDD_ABOUT, aAboutNames}, {RT_CTLNAMES, IDD_DATE, aDateNames},
        {RT_CTLNAMES, IDD_PRINT, aPrintNames},
    };
    for (std::size_t i = 0; i < cTamrixStrings; ++i) {
        table.push_back({RT_STRING, aTamrixStrings[i].id, aTamrixStrings[i].text});
    }
    return table;
}

} // namespace

void TamrixRegisterResources() {
    static const std::vector<PMRESOURCE> table = BuildTable();
    WinSetModuleResources(table.data(), static_cast<ULONG>(table.size()));
}
