#pragma once

#include <QString>
#include <QStringList>

#include <string>

// The service's replies, or their Body content, for the tests of the commands and of the procedures.

// One campaign element of a listing reply with the eight texts in row order, each as raw markup; an
// element whose text is null is left out.
std::string campaign(const QStringList& texts, const std::string& element = "getAllAdWordsCampaignsReturn");
// A campaign's eight texts: its id and status, the others made from the id or fixed.
QStringList row(const QString& id, const QString& status);
// The campaign element of row(id, status).
std::string campaign(const QString& id, const QString& status);
// A whole listing reply around the campaign elements.
std::string listing(const std::string& campaigns);
// The Body content of a getOptimizeAdServing reply with `answer` as its return element's text.
std::string flagReply(const std::string& answer);
// The Body content of a getCampaignStats reply with `statistics` (markup) in its return element.
std::string statsReply(const std::string& statistics);
