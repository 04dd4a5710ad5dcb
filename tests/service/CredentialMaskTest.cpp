/*
 * Checks how credentials are hidden in an envelope before it is traced. Each case gives an
 * envelope and the exact text that withMaskedCredentials() must make of it. Passwords and tokens
 * in the Header become three asterisks while the rest stays as it was; where the XML breaks inside
 * the Header, everything after the Header's start tag is hidden instead.
 */
#include "CaseLabel.h"
#include "CredentialMask_p.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* label;
    QString envelope;
    QString traced;
};

// A token after an element named `name`, which some XML readers refuse though XML 1.0 (fifth edition)
// allows it: such a reader once stopped the masking there.
MaskCase tokenAfterElementNamed(const char* label, const QString& name)
{
    // The text up to and including <token> is the same in both envelopes, so a case fails if the
    // odd name before it is changed or stops the masking.
    const QString before = QStringLiteral("<E><Header><") + name + QStringLiteral("/><token>");
    return {label, before + QStringLiteral("secret</token></Header></E>"),
            before + QStringLiteral("***</token></Header></E>")};
}

class CredentialMask : public testing::TestWithParam<MaskCase> {};

TEST_P(CredentialMask, HidesTheContentsOfHeaderSecrets)
{
    // The comparison is exact, so quotes, blanks inside tags and the order of attributes must come
    // through unchanged: "</h:password >" keeps its blank.
    EXPECT_EQ(withMaskedCredentials(GetParam().envelope), GetParam().traced);
}

// The elements are known by their local name, with whatever prefix, even an undeclared one, and at
// any depth in a Header directly below the root. The contents go as a whole: "a<b>c</b>d" becomes
// one "***". <token></token> gets the asterisks too, while <password/> has no place for them and
// stays. A token in the Body, or in a Header further down, is left as it is. A break after the
// Header keeps the masking already done and the remaining text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CredentialMask,
    testing::Values(
        MaskCase{"header",
                 QStringLiteral("<E><Header><email>a</email><password>pw</password><useragent>u</useragent>"
                                "<token>t</token></Header><Body/></E>"),
                 QStringLiteral("<E><Header><email>a</email><password>***</password><useragent>u</useragent>"
                                "<token>***</token></Header><Body/></E>")},
        MaskCase{"prefixesAndDeclarations",
                 QStringLiteral("<s:E xmlns:s=\"u\"><s:Header><h:password xmlns:h=\"v\">p&amp;w</h:password >"
                                "</s:Header></s:E>"),
                 QStringLiteral("<s:E xmlns:s=\"u\"><s:Header><h:password xmlns:h=\"v\">***</h:password >"
                                "</s:Header></s:E>")},
        MaskCase{"nestedInTheHeader",
                 QStringLiteral("<E><Header><auth><token>a<b>c</b>d</token></auth></Header></E>"),
                 QStringLiteral("<E><Header><auth><token>***</token></auth></Header></E>")},
        MaskCase{"empty", QStringLiteral("<E><Header><password/><token></token></Header></E>"),
                 QStringLiteral("<E><Header><password/><token>***</token></Header></E>")},
        MaskCase{"outsideTheHeader", QStringLiteral("<E><Header/><Body><token>7</token></Body></E>"),
                 QStringLiteral("<E><Header/><Body><token>7</token></Body></E>")},
        tokenAfterElementNamed("replacementCharacterAsAName", QStringLiteral("\uFFFD")),
        tokenAfterElementNamed("letterOfTheFifthEditionAsAName", QStringLiteral("\u01F7")),
        tokenAfterElementNamed("nameBeyondTheBmp", QStringLiteral("\U00010000")),
        MaskCase{
            "markupCharactersInTheTags",
            QStringLiteral("<E><Header><password a=\">\" b='/>'>p<![CDATA[</x>]]>w</password></Header></E>"),
            QStringLiteral("<E><Header><password a=\">\" b='/>'>***</password></Header></E>")},
        MaskCase{"undeclaredPrefixes", QStringLiteral("<s:E><s:Header><p:token>t</p:token></s:Header></s:E>"),
                 QStringLiteral("<s:E><s:Header><p:token>***</p:token></s:Header></s:E>")},
        MaskCase{"headerDeeperDown", QStringLiteral("<E><Body><Header><token>7</token></Header></Body></E>"),
                 QStringLiteral("<E><Body><Header><token>7</token></Header></Body></E>")},
        // Far past the parser's first buffer, so that its offsets are counted across what it let go.
        MaskCase{"longEnvelope",
                 QStringLiteral("<E><Body>") + QString(10'000, u'x') + QStringLiteral("</Body><Header>")
                     + QString(5'000, u' ') + QStringLiteral("<token>t\u00e9</token></Header></E>"),
                 QStringLiteral("<E><Body>") + QString(10'000, u'x') + QStringLiteral("</Body><Header>")
                     + QString(5'000, u' ') + QStringLiteral("<token>***</token></Header></E>")},
        // Where the reader stops inside the Header, the rest of it may hide a secret.
        MaskCase{"cutOffInsideASecret", QStringLiteral("<E><Header><email>a</email><password>secr"),
                 QStringLiteral("<E><Header>***")},
        MaskCase{"brokenAfterASecret",
                 QStringLiteral("<E><Header><password>p</password><&><token>t</token></Header></E>"),
                 QStringLiteral("<E><Header>***")},
        MaskCase{"brokenAfterTheHeader",
                 QStringLiteral("<E><Header><token>t</token></Header><Body><&></Body></E>"),
                 QStringLiteral("<E><Header><token>***</token></Header><Body><&></Body></E>")},
        MaskCase{"notXml", QStringLiteral("Service Unavailable"), QStringLiteral("Service Unavailable")}),
    caseLabel);

}  // namespace
