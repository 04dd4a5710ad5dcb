#pragma once

#include <ostream>
#include <string>

// The labels of GoogleTest's table cases: lowerCamelCase words that say the case, so that a case is found by
// its name, e.g. service.Cases/RefusedUri.ThrowsNamingTheUriAndTheReason/userAndPassword.
//
//   struct UriCase { const char* label; QString uri; bool valid; };
//   class Uri : public testing::TestWithParam<UriCase> {};
//   INSTANTIATE_TEST_SUITE_P(Cases, Uri, testing::Values(UriCase{"empty", QString(), false}), caseLabel);

// The name GoogleTest gives a case whose parameter has a `label`: that label.
inline constexpr auto caseLabel = [](const auto& info) { return std::string(info.param.label); };

// A case that is one value, with its label; GoogleTest prints it as its label.
template <class Value> struct LabelledValue {
    const char* label;
    Value value;
    friend void PrintTo(const LabelledValue& c, std::ostream* out) { *out << c.label; }
};
