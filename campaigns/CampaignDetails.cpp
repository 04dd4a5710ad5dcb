#include "CampaignDetails.h"

#include "LeadingCharacters.h"
#include "RequestSetUp.h"
#include "ResultText.h"

namespace {

const QString statsStart = QStringLiteral("2005-01-31T00:00:00Z");
const QString statsEnd = QStringLiteral("2005-02-01T00:00:00Z");
const QString statsSucceeded = QStringLiteral("Ok.");

// The reply paths of the statistics, in their order.
const std::array<QString, CampaignDetails::statisticCount> statisticPaths = {
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/averagePosition"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/impressions"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/clicks"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/conversions"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/conversionRate"),
    QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/cost"),
};

}  // namespace

qint16 getOptimizeAdServing(const CampaignRequests& requests, const QString& id)
{
    startQuery(requests, QStringLiteral("getOptimizeAdServing"));
    SoapClient& soap = requests.soap;
    soap.appendParameter(QStringLiteral("id"), id);
    soap.exchange();
    soap.selectPath(QStringLiteral("/Envelope/Body/getOptimizeAdServingResponse/"));
    soap.selectPath(QStringLiteral("/Envelope/Body/getOptimizeAdServingResponse/getOptimizeAdServingReturn"));
    return soap.selectedText() == QLatin1String("true") ? 1 : 0;
}

QString getCampaignStats(const CampaignRequests& requests, const QString& id, const QString& starttime,
                         const QString& endtime)
{
    startQuery(requests, QStringLiteral("getCampaignStats"));
    SoapClient& soap = requests.soap;
    soap.appendParameter(QStringLiteral("campaignIds"), id);
    soap.appendParameter(QStringLiteral("startDay"), leadingCharacters(starttime, 10));
    soap.appendParameter(QStringLiteral("endDay"), leadingCharacters(endtime, 10));
    // An xsd:boolean is "true", "false", "1" or "0", and strict peers refuse any other spelling; a service
    // that reads only the first letter takes "false" as it took "False".
    soap.appendParameter(QStringLiteral("inPST"), QStringLiteral("false"));
    return resultText(soap, statsSucceeded, [&soap] {
        soap.exchange();
        soap.selectPath(QStringLiteral("/Envelope/Body/getCampaignStatsResponse/getCampaignStatsReturn/"));
    });
}

CampaignDetails queryCampaignDetails(const CampaignRequests& requests, const QString& id)
{
    CampaignDetails details;
    SoapClient& soap = requests.soap;
    try {
        details.optimizeAdServing = getOptimizeAdServing(requests, id);
        // A click writes no status line, but a failed query leaves the statistics empty and its text for
        // the details' failure.
        const QString statsResult = getCampaignStats(requests, id, statsStart, statsEnd);
        if (statsResult != statsSucceeded) {
            details.failureText = statsResult;
            return details;
        }
        for (int row = 0; row < CampaignDetails::statisticCount; ++row) {
            soap.selectPath(statisticPaths[row]);
            details.statistics[row] = soap.selectedText();
        }
    } catch (const SoapFault& fault) {
        details.failureText = errorText(fault.text());
    }
    return details;
}
