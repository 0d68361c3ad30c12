#pragma once

// Word pools the generator draws its invented names and titles from.

#include <span>
#include <string_view>

namespace ward::demodata::names {

extern const std::span<const std::string_view> firstNames;
extern const std::span<const std::string_view> lastNames;
extern const std::span<const std::string_view> areas;
extern const std::span<const std::string_view> labTests;
extern const std::span<const std::string_view> xRays;
extern const std::span<const std::string_view> counterServices;
extern const std::span<const std::string_view> generalCharges;   // charge ids up to 30
extern const std::span<const std::string_view> hospitalServices; // charge ids above 30
extern const std::span<const std::string_view> titleVariants;    // appended when a list runs out
extern const std::span<const std::string_view> medicineHeads;
extern const std::span<const std::string_view> medicineLinks;
extern const std::span<const std::string_view> medicineTails;
extern const std::span<const std::string_view> strengths;
extern const std::span<const std::string_view> dosageForms;
extern const std::span<const std::string_view> dosages;   // typed after a medicine
extern const std::span<const std::string_view> lineNotes; // typed after a test or service
extern const std::span<const std::string_view> orderRemarks;

} // namespace ward::demodata::names
