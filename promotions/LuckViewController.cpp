/*
 * Supplies the fixed settings of the random-split packet; the false makes the typed weight the
 * total, not a weight per packet.
 */
#include "promotions/LuckViewController.h"

LuckViewController::LuckViewController()
    : RedPacketForm({"手气红包", 50, "总克重", 60, "每人可领一个，克重随机", false, 110, "2"}) {}
