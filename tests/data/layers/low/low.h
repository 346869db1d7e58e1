/*
 * Declares low() and includes no other header.
 */
#pragma once

int low();
