local seed, steps, bits = 0, 0, 0
while seed < 100000 do
  seed = seed + 1
  local number = seed
  while number ~= 1 do
    number = number & 1 ~= 0 and number * 3 + 1 or number >> 1
    steps = steps + 1
  end
  number = steps
  repeat
    bits = bits ~ (number & 7)
    bits = bits * 3
    bits = bits & 65535
    number = number >> 1
  until not (number > 0)
end
print(steps + bits)
