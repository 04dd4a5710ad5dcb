#include "CredentialMask_p.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* label;
    QString envelope;
    QString traced;
};

class CredentialMask : public testing::TestWithParam<MaskCase> {};

TEST_P(CredentialMask, HidesTheContentsOfHeaderSecrets)
{
    EXPECT_EQ(withMaskedCredentials(GetParam().envelope), GetParam().traced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CredentialMask,
    testing::Values(
        MaskCase{"Header",
                 QStringLiteral("<E><Header><email>a</email><password>pw</password><useragent>u</useragent>"
                                "<token>t</token></Header><Body/></E>"),
                 QStringLiteral("<E><Header><email>a</email><password>***</password><useragent>u</useragent>"
                                "<token>***</token></Header><Body/></E>")},
        MaskCase{"PrefixesAndDeclarations",
                 QStringLiteral("<s:E xmlns:s=\"u\"><s:Header><h:password xmlns:h=\"v\">p&amp;w</h:password >"
                                "</s:Header></s:E>"),
                 QStringLiteral("<s:E xmlns:s=\"u\"><s:Header><h:password xmlns:h=\"v\">***</h:password >"
                                "</s:Header></s:E>")},
        MaskCase{"NestedInTheHeader",
                 QStringLiteral("<E><Header><auth><token>a<b>c</b>d</token></auth></Header></E>"),
                 QStringLiteral("<E><Header><auth><token>***</token></auth></Header></E>")},
        MaskCase{"Empty", QStringLiteral("<E><Header><password/><token></token></Header></E>"),
                 QStringLiteral("<E><Header><password/><token>***</token></Header></E>")},
        MaskCase{"OutsideTheHeader", QStringLiteral("<E><Header/><Body><token>7</token></Body></E>"),
                 QStringLiteral("<E><Header/><Body><token>7</token></Body></E>")},
        MaskCase{"CutOffInsideASecret", QStringLiteral("<E><Header><password>secr"),
                 QStringLiteral("<E><Header><password>***")},
        MaskCase{"NotXml", QStringLiteral("Service Unavailable"), QStringLiteral("Service Unavailable")}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.label); });

}  // namespace
