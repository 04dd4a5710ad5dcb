#pragma once

#include "SoapClient.h"

#include <QByteArray>

// Takes `body` into `client` as if an exchange had just received it with HTTP status 200: the same
// checks, faults and lastFault() as SoapClient::exchange(), without the network and without an exchange
// record. For the component's own tests, the fuzz targets and the benchmarks that measure the reply
// handling alone.
//
//   takeReply(soap, QByteArray(listing));
//   soap.selectPath("/Envelope/Body/getAllAdWordsCampaignsResponse/[1]/name");
void takeReply(SoapClient& client, const QByteArray& body);
