#include "ListingReads.h"

#include "SoapClient.h"

long long readListing(SoapClient& soap)
{
    static const char* const fields[] = {"]/id",
                                         "]/name",
                                         "]/status",
                                         "]/startDay",
                                         "]/endDay",
                                         "]/dailyBudget",
                                         "]/languageTargeting",
                                         "]/geoTargeting"};
    const QString response = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/");
    soap.selectPath(response);
    const int campaigns = soap.selectedChildCount();
    long long length = 0;
    // One buffer for every path, cut back and extended, as a caller that cares about speed would.
    QString path;
    path.reserve(response.size() + 32);
    for (int i = 1; i <= campaigns; ++i) {
        path = response;
        path += QLatin1Char('[');
        path += QString::number(i);
        const qsizetype campaignLength = path.size();
        for (const char* field : fields) {
            path.truncate(campaignLength);
            path += QLatin1String(field);
            soap.selectPath(path);
            length += soap.selectedText().size();
        }
    }
    return length;
}
