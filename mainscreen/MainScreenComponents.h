#pragma once
// Registers the main screen's components with the content loader.
void RegisterMainScreenComponents();
