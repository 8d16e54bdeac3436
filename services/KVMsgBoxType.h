/*
 * Names the kinds of message box and the answers their handlers receive.
 */
#pragma once
#include <functional>

enum class KVMsgBoxType { YesNo = 0, Ok = 1 };
/* Ok is 2 here but 1 in KVMsgBoxType, so never cast between them. */
enum class KVMsgBoxResponse { Yes = 0, No = 1, Ok = 2 };
using KVMsgBoxHandler = std::function<void(KVMsgBoxResponse)>;
