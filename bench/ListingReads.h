#pragma once

class SoapClient;

// Reads the listing reply that `soap` holds with the Connect command's own reading step: the response
// element's child count, then for each campaign eight selections by "[i]" path, each followed by
// selectedText(), into rows. Returns the total length of the texts read.
long long readListing(SoapClient& soap);

// The same eight selections per campaign, by the same paths, without reading their texts. Returns the
// number of selections made.
long long selectListing(SoapClient& soap);
