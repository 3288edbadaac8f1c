#pragma once
// The four ware distribution pages of the side panel (page types 10-13): which ware each
// page shares out and among which consuming house types.
#include <cstdint>

constexpr int DISTRIBUTION_PAGE_COUNT = 4;
constexpr int DISTRIBUTION_MAX_ROWS = 4;
constexpr int32_t DISTRIBUTION_MAX_VALUE = 5;  // slider positions 0-5

struct DISTRIBUTION_PAGE {
  uint16_t buttonHelp;  // help text of the page's button (61-64)
  uint8_t ware;
  uint16_t text;        // the page's caption
  int rows;
  uint8_t houseTypes[DISTRIBUTION_MAX_ROWS];
};
constexpr DISTRIBUTION_PAGE DISTRIBUTION_PAGES[DISTRIBUTION_PAGE_COUNT] = {
    {291, 6, 292, 2, {2, 10}},
    {293, 5, 294, 4, {1, 15, 2, 10}},
    {295, 2, 296, 2, {20, 19}},
    {297, 9, 298, 3, {22, 16, 12}},
};

// The page of a page type 10-13, null for any other.
const DISTRIBUTION_PAGE* DistributionPage(uint8_t pageType);
