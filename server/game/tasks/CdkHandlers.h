#pragma once
// Redeeming a code (MsgDuiHuanCDK): the server decides from cdk_code whether
// the code is good for this character, records the use and grants the reward.
class HandlerRegistry;

/// Adds MsgDuiHuanCDK to registry.
void RegisterCdkHandlers(HandlerRegistry& registry);
