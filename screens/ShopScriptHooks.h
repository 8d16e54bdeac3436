#pragma once
#include <string>

// What the headless script player can do and see of the pet carousel, the shop and the live event:
//   print carousel     the shown pet and its position, the order, the panel's texts, paging
//   print shop         the list's position, offer pages, freebies, the day's offer, upgrade rows
//   expect pet shown|current PET | owned PET yes|no | name PET TEXT | price TEXT | label TEXT |
//              can-page yes|no       (PET: a Characters name or id; name is the saved custom name,
//                                     "-" for none; the rest of the line is the text)
//   expect shop scroll N.NN | pages N | infinite yes|no | offers shown|hidden | left-freebie|right-freebie
//               ready|cooling | left-position|right-position N | coins-offer PACK|none | upgrade TYPE TEXT
//   call event run NAME|stop   (a live event: Christmas, Valentine, Easter, Dog, Lamb, Lioness, Pig, Zebra)
// Registered once by the program. Main thread.
class ShopScriptHooks {
public:
    static void Register();
    static std::string DescribeCarousel();
    static std::string DescribeShop();
};
