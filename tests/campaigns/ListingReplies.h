#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Listing replies for the tests of Connect and of the listing procedure.

// One campaign element of a listing reply with the eight texts in row order, each as raw markup; an
// element whose text is null is left out.
std::string campaign(const QStringList& texts, const std::string& element = "getAllAdWordsCampaignsReturn");
// A campaign's eight texts: its id and status, the others made from the id or fixed.
QStringList row(const QString& id, const QString& status);
// The campaign element of row(id, status).
std::string campaign(const QString& id, const QString& status);
// A whole listing reply around the campaign elements.
std::string listing(const std::string& campaigns);
