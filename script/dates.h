// TDateTime values: days since 30.12.1899, the fraction is the time of day.
#pragma once

#include <string>
#include <string_view>

namespace kelto::script {

std::string dateToStr(double dt);
std::string timeToStr(double dt);
std::string dateTimeToStr(double dt);
std::string formatDateTime(std::string_view fmt, double dt);
bool encodeDate(int y, int m, int d, double& out);
void decodeDate(double dt, int& y, int& m, int& d);
void decodeTime(double dt, int& h, int& mi, int& s, int& ms);

}  // namespace kelto::script
