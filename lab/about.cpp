// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/about.h"

namespace about {

const char* const ProductName = "Лабораторная работа \"Лорвен\"";
const char* const Copyright = "Проект выполнил:";

std::string Comments(const std::string& department)
{
    // An empty department leaves "кафедра ." with the blank before the period.
    return "Заказчик: кафедра " + department + ". Руководитель проекта:";
}

std::string VersionLine(const std::string& shownVersion, const std::string& programVersion)
{
    // A shown version "Версия 2.2" and a full number X give the line "Версия 2.2 (X)".
    return shownVersion + " (" + programVersion + ")";
}

}  // namespace about
