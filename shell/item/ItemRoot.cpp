/*
 * Ties the service pointers to an item's use: null after ClearItem until the next Init.
 */
#include "shell/item/ItemRoot.h"

void ItemRoot::Init() { TakeServices(); }

void ItemRoot::ClearItem() { DropServices(); }
