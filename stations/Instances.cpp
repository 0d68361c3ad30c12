// The laboratory's and the pharmacy's windows: what each instance of the
// department order window and of the admitted-patients list says and does.
#include "stations/AdmittedPatientsList.h"
#include "stations/DepartmentOrderForm.h"

namespace ward::stations {

namespace assaro {

const DepartmentOrderInstance frm_LabOrder{
    .windowName = QStringLiteral("frm_LabOrder"),
    .look =
        {
            .caption = QStringLiteral(" Lab Tests Order"),
            .heading = QStringLiteral("Lab Tests Order"),
            .linesLabel = QStringLiteral(" Test Name / Detail Remarks"),
            .newCaption = QStringLiteral("Make Ne&w Order"),
            .inputBackColor = 0x00C0FFC0,
        },
    .prefix = orders::LabTestOrderPrefix,
    .waitingStatus = orders::OrderSentToLab,
    .completedStatus = orders::OrderLabDone,
    .linesHeader = QStringLiteral("Lab Tests Detail"),
    .printStyle = QStringLiteral("Lab Test Order"),
    .autoPrint = false,
    // Lab-test lines carry the test's product key: the test's own code.
    .slipItemCode = SlipItemCode::ProductCode,
    .slipOrdering = SlipLineOrder::AsEntered,
    .slipTitle = QStringLiteral("LAB TESTS ORDER INVOICE"),
};

const AdmittedPatientsInstance frm_mainGrid{
    .windowName = QStringLiteral("frm_mainGrid"),
    .patientIdWidth = 1200,
};

} // namespace assaro

namespace dosora {

const DepartmentOrderInstance frm_MedicineOrder{
    .windowName = QStringLiteral("frm_MedicineOrder"),
    .look =
        {
            .caption = QStringLiteral(" Medicine Order"),
            .heading = QStringLiteral("Medicine Order"),
            .linesLabel = QStringLiteral("Medicine Notes / Detail Remarks"),
            .newCaption = QStringLiteral("Make Ne&w Order"),
            .inputBackColor = 0x00C0FFC0,
        },
    .prefix = orders::MedicineOrderPrefix,
    .waitingStatus = orders::OrderPending,
    .completedStatus = orders::OrderPharmacyDone,
    .linesHeader = QStringLiteral("Medicine Detail"),
    .printStyle = QStringLiteral("Medicine Order"),
    .autoPrint = true,
    // Medicine lines are free text without an item key: no code.
    .slipItemCode = SlipItemCode::None,
    .slipOrdering = SlipLineOrder::ByNotes,
    .slipTitle = QStringLiteral("MEDICINE ORDER INVOICE"),
};

const AdmittedPatientsInstance frm_mainGrid{
    .windowName = QStringLiteral("frm_mainGrid"),
    .patientIdWidth = 100,
};

} // namespace dosora

} // namespace ward::stations
