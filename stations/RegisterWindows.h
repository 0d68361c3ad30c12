#pragma once
// The laboratory's and the pharmacy's windows, registered by name in each
// program's window registry. Each program calls its function once before it
// starts.
namespace ward::stations {

void registerLaboratoryWindows();
void registerPharmacyWindows();

} // namespace ward::stations
