#include "bufr/element_descriptors.h"

#include <unordered_map>

namespace brisowell {

std::string_view ElementKeyOfDescriptor(long descriptor, int centre)
{
    if (descriptor % 1000 >= 192) {
        // ECMWF's local table: the gust of its edition-3 SYNOP template.
        if (centre == 98 && descriptor == 11233)
            return "highestGustDuringThe10MinutePeriodPrecedingObservation";
        return {};
    }
    // Names as ecCodes' WMO element table (version 38) gives them.
    static const std::unordered_map<long, std::string_view> kKeys = {
    {1001, "blockNumber"}, // 0 01 001, Numeric
    {1002, "stationNumber"}, // 0 01 002, Numeric
    {1015, "stationOrSiteName"}, // 0 01 015, CCITT IA5
    {1018, "shortStationName"}, // 0 01 018, CCITT IA5
    {1019, "longStationName"}, // 0 01 019, CCITT IA5
    {1125, "wigosIdentifierSeries"}, // 0 01 125, Numeric
    {1126, "wigosIssuerOfIdentifier"}, // 0 01 126, Numeric
    {1127, "wigosIssueNumber"}, // 0 01 127, Numeric
    {1128, "wigosLocalIdentifierCharacter"}, // 0 01 128, CCITT IA5
    {2001, "stationType"}, // 0 02 001, CODE TABLE
    {4001, "year"}, // 0 04 001, a
    {4002, "month"}, // 0 04 002, mon
    {4003, "day"}, // 0 04 003, d
    {4004, "hour"}, // 0 04 004, h
    {4005, "minute"}, // 0 04 005, min
    {4011, "timeIncrement"}, // 0 04 011, a
    {4012, "timeIncrement"}, // 0 04 012, mon
    {4013, "timeIncrement"}, // 0 04 013, d
    {4014, "timeIncrement"}, // 0 04 014, h
    {4015, "timeIncrement"}, // 0 04 015, min
    {4016, "timeIncrement"}, // 0 04 016, s
    {4023, "timePeriod"}, // 0 04 023, d
    {4024, "timePeriod"}, // 0 04 024, h
    {4025, "timePeriod"}, // 0 04 025, min
    {4026, "timePeriod"}, // 0 04 026, s
    {4065, "timeIncrement"}, // 0 04 065, min
    {4066, "timeIncrement"}, // 0 04 066, s
    {5001, "latitude"}, // 0 05 001, deg
    {5002, "latitude"}, // 0 05 002, deg
    {6001, "longitude"}, // 0 06 001, deg
    {6002, "longitude"}, // 0 06 002, deg
    {7001, "heightOfStation"}, // 0 07 001, m
    {7004, "pressure"}, // 0 07 004, Pa
    {7030, "heightOfStationGroundAboveMeanSeaLevel"}, // 0 07 030, m
    {8002, "verticalSignificanceSurfaceObservations"}, // 0 08 002, CODE TABLE
    {10003, "nonCoordinateGeopotential"}, // 0 10 003, m2 s-2
    {10004, "nonCoordinatePressure"}, // 0 10 004, Pa
    {10008, "nonCoordinateGeopotential"}, // 0 10 008, m2 s-2
    {10009, "nonCoordinateGeopotentialHeight"}, // 0 10 009, gpm
    {10051, "pressureReducedToMeanSeaLevel"}, // 0 10 051, Pa
    {10061, "3HourPressureChange"}, // 0 10 061, Pa
    {10062, "24HourPressureChange"}, // 0 10 062, Pa
    {10063, "characteristicOfPressureTendency"}, // 0 10 063, CODE TABLE
    {11001, "windDirection"}, // 0 11 001, deg
    {11002, "windSpeed"}, // 0 11 002, m/s
    {11011, "windDirectionAt10M"}, // 0 11 011, deg
    {11012, "windSpeedAt10M"}, // 0 11 012, m/s
    {11041, "maximumWindGustSpeed"}, // 0 11 041, m/s
    {11042, "maximumWindSpeed10MinuteMeanWind"}, // 0 11 042, m/s
    {12001, "airTemperature"}, // 0 12 001, K
    {12003, "dewpointTemperature"}, // 0 12 003, K
    {12004, "airTemperatureAt2M"}, // 0 12 004, K
    {12006, "dewpointTemperatureAt2M"}, // 0 12 006, K
    {12011, "maximumTemperatureAtHeightAndOverPeriodSpecified"}, // 0 12 011, K
    {12012, "minimumTemperatureAtHeightAndOverPeriodSpecified"}, // 0 12 012, K
    {12013, "groundMinimumTemperaturePast12Hours"}, // 0 12 013, K
    {12014, "maximumTemperatureAt2MPast12Hours"}, // 0 12 014, K
    {12015, "minimumTemperatureAt2MPast12Hours"}, // 0 12 015, K
    {12016, "maximumTemperatureAt2MPast24Hours"}, // 0 12 016, K
    {12017, "minimumTemperatureAt2MPast24Hours"}, // 0 12 017, K
    {12021, "maximumTemperatureAt2M"}, // 0 12 021, K
    {12022, "minimumTemperatureAt2M"}, // 0 12 022, K
    {12101, "airTemperature"}, // 0 12 101, K
    {12103, "dewpointTemperature"}, // 0 12 103, K
    {12104, "airTemperatureAt2M"}, // 0 12 104, K
    {12106, "dewpointTemperatureAt2M"}, // 0 12 106, K
    {12111, "maximumTemperatureAtHeightAndOverPeriodSpecified"}, // 0 12 111, K
    {12112, "minimumTemperatureAtHeightAndOverPeriodSpecified"}, // 0 12 112, K
    {12113, "groundMinimumTemperaturePast12Hours"}, // 0 12 113, K
    {12114, "maximumTemperatureAt2MPast12Hours"}, // 0 12 114, K
    {12115, "minimumTemperatureAt2MPast12Hours"}, // 0 12 115, K
    {12116, "maximumTemperatureAt2MPast24Hours"}, // 0 12 116, K
    {12117, "minimumTemperatureAt2MPast24Hours"}, // 0 12 117, K
    {13003, "relativeHumidity"}, // 0 13 003, %
    {13009, "relativeHumidity"}, // 0 13 009, %
    {13011, "totalPrecipitationOrTotalWaterEquivalent"}, // 0 13 011, kg m-2
    {13013, "totalSnowDepth"}, // 0 13 013, m
    {13019, "totalPrecipitationPast1Hour"}, // 0 13 019, kg m-2
    {13020, "totalPrecipitationPast3Hours"}, // 0 13 020, kg m-2
    {13021, "totalPrecipitationPast6Hours"}, // 0 13 021, kg m-2
    {13022, "totalPrecipitationPast12Hours"}, // 0 13 022, kg m-2
    {13023, "totalPrecipitationPast24Hours"}, // 0 13 023, kg m-2
    {14004, "shortWaveRadiationIntegratedOverPeriodSpecified"}, // 0 14 004, J m-2
    {14016, "netRadiationIntegratedOverPeriodSpecified"}, // 0 14 016, J m-2
    {14021, "globalSolarRadiationIntegratedOverPeriodSpecified"}, // 0 14 021, J m-2
    {14023, "diffuseSolarRadiationIntegratedOverPeriodSpecified"}, // 0 14 023, J m-2
    {14028, "globalSolarRadiationIntegratedOverPeriodSpecified"}, // 0 14 028, J m-2
    {14029, "diffuseSolarRadiationIntegratedOverPeriodSpecified"}, // 0 14 029, J m-2
    {14031, "totalSunshine"}, // 0 14 031, min
    {14053, "netRadiationIntegratedOverPeriodSpecified"}, // 0 14 053, J m-2
    {20001, "horizontalVisibility"}, // 0 20 001, m
    {20003, "presentWeather"}, // 0 20 003, CODE TABLE
    {20004, "pastWeather1"}, // 0 20 004, CODE TABLE
    {20005, "pastWeather2"}, // 0 20 005, CODE TABLE
    {20010, "cloudCoverTotal"}, // 0 20 010, %
    {20011, "cloudAmount"}, // 0 20 011, CODE TABLE
    {20012, "cloudType"}, // 0 20 012, CODE TABLE
    {20013, "heightOfBaseOfCloud"}, // 0 20 013, m
    {20062, "stateOfGround"}, // 0 20 062, CODE TABLE
    {20066, "maximumDiameterOfHailstones"}, // 0 20 066, m
    };
    const auto it = kKeys.find(descriptor);
    return it == kKeys.end() ? std::string_view{} : it->second;
}

} // namespace brisowell
