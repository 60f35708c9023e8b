/*
 * Holds the one list that the picker window fills and the mail sender walks.
 */
#include "ui_npc/group_mail_list.h"

GroupMailListData GroupMailList;
