#pragma once

class SoapClient;

// Reads the listing reply that `soap` holds the way the Connect command does: the response element's
// child count, then for each campaign eight selections by "[i]" path, each followed by selectedText().
// Returns the total length of the texts read, so that no read can be left out.
long long readListing(SoapClient& soap);

// The same eight selections per campaign without reading their texts. Returns the number of
// selections made.
long long selectListing(SoapClient& soap);
