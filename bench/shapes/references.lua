function quicksort(items, low, high)
  if low >= high then return end
  local pivot, rising, falling = items[(low + high) // 2], low, high
  while rising <= falling do
    while items[rising] < pivot do rising = rising + 1 end
    while items[falling] > pivot do falling = falling - 1 end
    if rising <= falling then
      items[rising], items[falling] = items[falling], items[rising]
      rising = rising + 1
      falling = falling - 1
    end
  end
  quicksort(items, low, falling)
  quicksort(items, rising, high)
end

local values, seed, total = {}, 0, 0
for pass = 0, 9 do
  for place = 1, 100000 do
    seed = (seed * 1103515245 + 12345) % 2147483648
    values[place] = seed
  end
  quicksort(values, 1, 100000)
  total = total + values[50001]
end
print(total)
