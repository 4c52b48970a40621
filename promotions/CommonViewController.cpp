/*
 * Passes the form base its fixed settings; RedPacketForm does the rest.
 */
#include "promotions/CommonViewController.h"

CommonViewController::CommonViewController()
    : RedPacketForm({"普通红包", 30, "单个克重", 70, "每人可领一个，克重固定", true, 100, "1"}) {}
