/*
 * Keeps the generator's fixed word pools as constexpr arrays of string_view literals inside an
 * anonymous namespace, and publishes each one through a const span declared in DemoNames.h. Each
 * array takes its element type and length from its initializer, so adding or removing a word needs
 * no count anywhere, and the span carries the new size along. Every view points into a string
 * literal, which lives for the whole program, so no view can dangle. Through the const spans the
 * words can only be read.
 */
#include "DemoNames.h"

#include <array>

namespace ward::demodata::names {

namespace {

using namespace std::string_view_literals;

// Forty-eight first names in six rows of eight. With the forty last names below, a first and a
// last name allow 48 × 40 = 1,920 distinct pairs.
constexpr std::array firstNamePool{
    "Amara"sv,   "Bilal"sv,  "Camila"sv, "Dario"sv,  "Esther"sv, "Farid"sv,  "Greta"sv,  "Hamza"sv,
    "Ines"sv,    "Jonas"sv,  "Kiran"sv,  "Leila"sv,  "Mateo"sv,  "Nadia"sv,  "Omar"sv,   "Priya"sv,
    "Quentin"sv, "Rosa"sv,   "Samir"sv,  "Tamsin"sv, "Umar"sv,   "Vera"sv,   "Wasim"sv,  "Yasmin"sv,
    "Zainab"sv,  "Adel"sv,   "Bianca"sv, "Cyrus"sv,  "Dalia"sv,  "Emil"sv,   "Fatima"sv, "Gideon"sv,
    "Hana"sv,    "Idris"sv,  "Julia"sv,  "Khalid"sv, "Lena"sv,   "Musa"sv,   "Noor"sv,   "Oskar"sv,
    "Parveen"sv, "Rafael"sv, "Sana"sv,   "Tariq"sv,  "Ulla"sv,   "Victor"sv, "Wafa"sv,   "Yusuf"sv,
};

constexpr std::array lastNamePool{
    "Ardent"sv,    "Belcourt"sv, "Castellan"sv, "Dunmore"sv,  "Ekwueme"sv,   "Farrowby"sv,   "Galloway"sv,
    "Hadley"sv,    "Iqbalzai"sv, "Jarrow"sv,    "Kestrel"sv,  "Lindqvist"sv, "Marwood"sv,    "Nakashi"sv,
    "Okonjo"sv,    "Pembrook"sv, "Quarshie"sv,  "Rahmani"sv,  "Sorensby"sv,  "Tavener"sv,    "Umberto"sv,
    "Valdane"sv,   "Whitlock"sv, "Yazdani"sv,   "Zelenko"sv,  "Ashdown"sv,   "Brightmore"sv, "Corvalis"sv,
    "Drummant"sv,  "Elsworth"sv, "Fenwicke"sv,  "Granholt"sv, "Hollinger"sv, "Ivanesco"sv,   "Khoury-Lane"sv,
    "Lockridge"sv, "Mirzadeh"sv, "Northcott"sv, "Osterby"sv,  "Pradhanis"sv,
};

constexpr std::array areaPool{
    "Elm Park"sv,        "North Meadow"sv,   "Riverside Colony"sv, "Old Town"sv,    "Canal View"sv,
    "Hilltop Gardens"sv, "Station Road"sv,   "Green Valley"sv,     "Mill Lane"sv,   "Cedar Heights"sv,
    "Lakeside"sv,        "Market Quarter"sv, "Orchard Row"sv,      "Harbour End"sv, "Quarry Hill"sv,
};

// Fifty-nine lab test titles. With the thirty X-ray views and twenty counter services below, that
// makes 109 distinct product titles, because no title appears in two of these three pools.
constexpr std::array labTestPool{
    "CBC"sv,
    "ESR"sv,
    "Hemoglobin"sv,
    "Blood Sugar Fasting"sv,
    "Blood Sugar Random"sv,
    "HbA1c"sv,
    "LFT"sv,
    "RFT"sv,
    "Serum Creatinine"sv,
    "Blood Urea"sv,
    "Serum Electrolytes"sv,
    "Lipid Profile"sv,
    "Urine RE"sv,
    "Stool RE"sv,
    "Blood Culture"sv,
    "Urine Culture"sv,
    "TSH"sv,
    "T3 T4"sv,
    "Prothrombin Time"sv,
    "APTT"sv,
    "Blood Group"sv,
    "Widal Test"sv,
    "Malaria Parasite"sv,
    "Dengue NS1"sv,
    "HBsAg"sv,
    "Anti HCV"sv,
    "HIV Screening"sv,
    "CRP"sv,
    "Serum Calcium"sv,
    "Serum Uric Acid"sv,
    "Serum Amylase"sv,
    "Serum Lipase"sv,
    "Troponin I"sv,
    "CK-MB"sv,
    "D-Dimer"sv,
    "Ferritin"sv,
    "Vitamin D"sv,
    "Vitamin B12"sv,
    "Serum Albumin"sv,
    "Total Protein"sv,
    "Bilirubin Total"sv,
    "SGPT"sv,
    "SGOT"sv,
    "Alkaline Phosphatase"sv,
    "ABG"sv,
    "Pregnancy Test"sv,
    "Sputum for AFB"sv,
    "CSF RE"sv,
    "Platelet Count"sv,
    "Reticulocyte Count"sv,
    "Peripheral Smear"sv,
    "Coombs Test"sv,
    "Serum Magnesium"sv,
    "Serum Phosphorus"sv,
    "Urine Protein 24h"sv,
    "Ascitic Fluid RE"sv,
    "Pleural Fluid RE"sv,
    "Procalcitonin"sv,
    "Serum Lactate"sv,
};

constexpr std::array xRayPool{
    "Chest X-Ray PA"sv,
    "Chest X-Ray AP"sv,
    "Abdomen Erect"sv,
    "KUB"sv,
    "Skull AP/Lat"sv,
    "Cervical Spine AP/Lat"sv,
    "Lumbar Spine AP/Lat"sv,
    "Dorsal Spine"sv,
    "Pelvis AP"sv,
    "Hip Joint"sv,
    "Knee Joint AP/Lat"sv,
    "Ankle Joint"sv,
    "Foot AP/Oblique"sv,
    "Shoulder Joint"sv,
    "Elbow Joint"sv,
    "Wrist Joint"sv,
    "Hand AP/Oblique"sv,
    "Forearm"sv,
    "Humerus"sv,
    "Femur"sv,
    "Leg AP/Lat"sv,
    "PNS Waters View"sv,
    "Mandible"sv,
    "Clavicle"sv,
    "Barium Swallow"sv,
    "Barium Meal"sv,
    "IVU"sv,
    "Chest X-Ray Portable"sv,
    "Sacrum Coccyx"sv,
    "Heel Lateral"sv,
};

// Nebulization, Injection Fee, Suturing and Oxygen per Hour also appear among the hospital
// services, and ECG among the general charges, so a title alone does not tell which pool it came
// from.
constexpr std::array counterServicePool{
    "Dressing"sv,         "ECG"sv,
    "Nebulization"sv,     "Injection Fee"sv,
    "Cannulation"sv,      "Catheterization"sv,
    "Suturing"sv,         "Plaster Application"sv,
    "Oxygen per Hour"sv,  "Blood Transfusion Fee"sv,
    "Ambulance"sv,        "Physiotherapy Session"sv,
    "Echocardiography"sv, "Ultrasound Abdomen"sv,
    "Doppler Study"sv,    "Endoscopy"sv,
    "Colonoscopy"sv,      "EEG"sv,
    "Spirometry"sv,       "Holter Monitoring"sv,
};

// Ten general charges and thirty hospital services give forty distinct charge titles in all.
constexpr std::array generalChargePool{
    "Registration Fee"sv,    "Admission Fee"sv,       "Consultation Fee"sv,
    "Emergency Fee"sv,       "File Charges"sv,        "ECG"sv,
    "Bed Charges General"sv, "Bed Charges Private"sv, "Visiting Fee"sv,
    "Medical Certificate"sv,
};

constexpr std::array hospitalServicePool{
    "Nebulization"sv,
    "Injection Fee"sv,
    "Dressing Small"sv,
    "Dressing Large"sv,
    "IV Cannulation"sv,
    "Urinary Catheterization"sv,
    "Nasogastric Tube"sv,
    "Oxygen per Hour"sv,
    "Blood Transfusion"sv,
    "Suturing"sv,
    "Suture Removal"sv,
    "Plaster of Paris"sv,
    "Enema"sv,
    "Physiotherapy"sv,
    "Ventilator per Day"sv,
    "Cardiac Monitor per Day"sv,
    "Suction"sv,
    "Chest Drain Insertion"sv,
    "Lumbar Puncture"sv,
    "Nursing Care per Day"sv,
    "Bedside Glucose Check"sv,
    "Wound Wash"sv,
    "Incision and Drainage"sv,
    "Ambulance Within City"sv,
    "Ambulance Outside City"sv,
    "Dialysis Session"sv,
    "Phototherapy per Day"sv,
    "Incubator per Day"sv,
    "Tracheostomy Care"sv,
    "Central Line Care"sv,
};

constexpr std::array titleVariantPool{
    "Urgent"sv,     "Repeat"sv,   "Follow-up"sv, "Night"sv,       "Bedside"sv,
    "Paediatric"sv, "Extended"sv, "Panel B"sv,   "Second Site"sv, "Home Visit"sv,
};

// Heads, links and tails hold 26, 7 and 20 pieces, so taking one of each gives 26 × 7 × 20 = 3,640
// triples. The nine strengths and seven dosage forms below multiply that by 63.
constexpr std::array medicineHeadPool{
    "Ar"sv,  "Bel"sv, "Cor"sv, "Dav"sv, "El"sv,  "Fen"sv, "Gal"sv, "Hex"sv,  "Ir"sv,
    "Jun"sv, "Kal"sv, "Lor"sv, "Mon"sv, "Nev"sv, "Or"sv,  "Pax"sv, "Quin"sv, "Ros"sv,
    "Sel"sv, "Tor"sv, "Ul"sv,  "Ven"sv, "Wel"sv, "Xan"sv, "Yor"sv, "Zel"sv,
};

constexpr std::array medicineLinkPool{"a"sv, "e"sv, "i"sv, "o"sv, "u"sv, "ari"sv, "ovo"sv};

constexpr std::array medicineTailPool{
    "dex"sv,   "lin"sv,    "mol"sv,  "pram"sv,   "tin"sv,    "vir"sv, "zol"sv,  "cort"sv, "fen"sv, "zine"sv,
    "mycin"sv, "cillin"sv, "pril"sv, "sartan"sv, "statin"sv, "lol"sv, "done"sv, "rex"sv,  "dil"sv, "tax"sv,
};

constexpr std::array strengthPool{
    "5mg"sv, "10mg"sv, "20mg"sv, "25mg"sv, "50mg"sv, "100mg"sv, "250mg"sv, "500mg"sv, "1g"sv,
};

constexpr std::array dosageFormPool{
    "Tab"sv, "Cap"sv, "Syp 60ml"sv, "Inj"sv, "Susp"sv, "Drops"sv, "Cream"sv,
};

// Two of the twelve entries are empty, so a uniform pick leaves the dosage blank one time in six.
constexpr std::array dosagePool{
    ""sv,    ""sv,         "1+0+1"sv, "1+1+1"sv,      "0+0+1"sv, "BD"sv,
    "TDS"sv, "AT NIGHT"sv, "SOS"sv,   "AFTER MEAL"sv, "STAT"sv,  "FOR 5 DAYS"sv,
};

// Five of the twelve notes are empty, so a uniform pick adds no note five times in twelve.
constexpr std::array lineNotePool{
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    "FASTING"sv,
    "URGENT"sv,
    "REPEAT"sv,
    "BEDSIDE"sv,
    "MORNING SAMPLE"sv,
    "COMPARE WITH PREVIOUS"sv,
    "PORTABLE"sv,
};

// Six of the twelve remarks are empty, so a uniform pick leaves half the orders without a remark.
constexpr std::array orderRemarkPool{
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    ""sv,
    "urgent"sv,
    "patient fasting"sv,
    "after meal"sv,
    "ask for old reports"sv,
    "call ward on completion"sv,
    "repeat if needed"sv,
};

} // namespace

// DemoNames.h is included above because its extern declarations give these const spans external
// linkage. A namespace-scope const would otherwise lack it, and other files could not link to
// them. Each span is built in a constant expression from a constexpr array, so it is
// constant-initialized before any dynamic initialization runs. Other files may therefore use these
// spans even from their own static initializers.
const std::span<const std::string_view> firstNames{firstNamePool};
const std::span<const std::string_view> lastNames{lastNamePool};
const std::span<const std::string_view> areas{areaPool};
const std::span<const std::string_view> labTests{labTestPool};
const std::span<const std::string_view> xRays{xRayPool};
const std::span<const std::string_view> counterServices{counterServicePool};
const std::span<const std::string_view> generalCharges{generalChargePool};
const std::span<const std::string_view> hospitalServices{hospitalServicePool};
const std::span<const std::string_view> titleVariants{titleVariantPool};
const std::span<const std::string_view> medicineHeads{medicineHeadPool};
const std::span<const std::string_view> medicineLinks{medicineLinkPool};
const std::span<const std::string_view> medicineTails{medicineTailPool};
const std::span<const std::string_view> strengths{strengthPool};
const std::span<const std::string_view> dosageForms{dosageFormPool};
const std::span<const std::string_view> dosages{dosagePool};
const std::span<const std::string_view> lineNotes{lineNotePool};
const std::span<const std::string_view> orderRemarks{orderRemarkPool};

} // namespace ward::demodata::names
