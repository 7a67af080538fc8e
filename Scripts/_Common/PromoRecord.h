// PromoRecord: the promotion record as the game reads it.
#pragma once
#include <string>
#include <vector>

// The record's fields, split at "," from the body without the line breaks at its end (spaces
// around fields are kept); none when the trimmed body is empty.
std::vector<std::string> SplitPromoRecord(const std::string& body);
// The picture's address as fetched: every "http:" becomes "https:".
std::string PromoPictureUrl(std::string address);
