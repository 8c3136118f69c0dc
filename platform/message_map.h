// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Message tables: one static table per class, chained to its base class's table.
//
// A class declares DECLARE_MESSAGE_MAP() and defines its table in its .cpp with
// BEGIN_MESSAGE_MAP(theClass, baseClass) ... END_MESSAGE_MAP(). Dispatch walks the class's
// table, then its base's, and falls back to default processing when no entry matches.
#pragma once

#include "win_defs.h"
#include "win_types.h"

class CCmdTarget;

#if !defined(_WIN32)
/// A WM_NOTIFY notification's header, and a tip's request for its text (TTN_GETDISPINFOA): the
/// boundary's, with Windows' layout and member names; on Windows they are Windows' own.
using NMHDR = velto::toolkit::NotifyHeader;
using NMTTDISPINFOA = velto::toolkit::TipDisplayInfo;
#endif

/// Calls one handler: unpacks wParam and lParam for it and packs its result.
using MessageThunk = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

/// One row of a message table. For WM_COMMAND and WM_NOTIFY rows, code is the notification
/// code and idFirst..idLast the command or control identifiers it covers; other rows match on
/// message alone.
struct MessageEntry {
    UINT message;
    UINT code;
    UINT idFirst;
    UINT idLast;
    MessageThunk thunk;  ///< null ends the table
};

/// A class's table and the accessor of its base class's table (null at the root).
struct MessageMap {
    const MessageMap* (*base)();
    const MessageEntry* entries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const MessageEntry kEntries[] = {
#define END_MESSAGE_MAP()                                                        \
    { 0, 0, 0, 0, nullptr }                                                      \
    }                                                                            \
    ;                                                                            \
    static const MessageMap kMap = {&TheBaseClass::GetThisMessageMap, kEntries}; \
    return &kMap;                                                                \
    }

/// WM_COMMAND with notification code from control or command id, to void memberFxn().
#define ON_CONTROL(code, id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {                                     \
         (static_cast<ThisClass&>(t).*(memberFxn))();                                   \
         return 0;                                                                      \
     }},

/// A command (menu, accelerator or button click) to void memberFxn(); pass &Class::Fxn.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
/// A push button's click to void memberFxn(); pass &Class::Fxn.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

/// WM_NOTIFY with notification code from control id, to void memberFxn(NMHDR*, LRESULT*);
/// what the handler puts in its LRESULT is the message's result.
#define ON_NOTIFY(code, id, memberFxn)                                                    \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),    \
     [](CCmdTarget& t, WPARAM, LPARAM l) -> LRESULT {                                     \
         LRESULT result = 0;                                                              \
         (static_cast<ThisClass&>(t).*(memberFxn))(reinterpret_cast<NMHDR*>(l), &result); \
         return result;                                                                   \
     }},

/// WM_SYSCOMMAND to void OnSysCommand(UINT nID, LPARAM lParam).
#define ON_WM_SYSCOMMAND()                                                      \
    {WM_SYSCOMMAND, 0, 0, 0, [](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT { \
         static_cast<ThisClass&>(t).OnSysCommand(static_cast<UINT>(w), l);      \
         return 0;                                                              \
     }},

/// WM_PAINT to void OnPaint().
#define ON_WM_PAINT()                                                  \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass&>(t).OnPaint();                         \
         return 0;                                                     \
     }},

/// WM_QUERYDRAGICON to HCURSOR OnQueryDragIcon().
#define ON_WM_QUERYDRAGICON()                                                            \
    {WM_QUERYDRAGICON, 0, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {           \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass&>(t).OnQueryDragIcon()); \
     }},

/// WM_TIMER to void OnTimer(UINT_PTR nIDEvent).
#define ON_WM_TIMER()                                                    \
    {WM_TIMER, 0, 0, 0, [](CCmdTarget& t, WPARAM w, LPARAM) -> LRESULT { \
         static_cast<ThisClass&>(t).OnTimer(static_cast<UINT_PTR>(w));   \
         return 0;                                                       \
     }},

/// Any message to LRESULT memberFxn(WPARAM, LPARAM); pass &Class::Fxn.
#define ON_MESSAGE(message, memberFxn)                                                       \
    {static_cast<UINT>(message), 0, 0, 0, [](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT { \
         return (static_cast<ThisClass&>(t).*(memberFxn))(w, l);                             \
     }},
